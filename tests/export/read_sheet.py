#!/usr/bin/python3
"""Prints as JSON what openpyxl finds in a workbook."""

import json
import sys

import openpyxl


def look(cell):
    lines = {side.style for side in (cell.border.left, cell.border.right, cell.border.top, cell.border.bottom)}
    words = [
        f"{cell.font.size:g}pt",
        cell.font.bold and "bold",
        cell.alignment.horizontal,
        cell.alignment.vertical,
        cell.alignment.wrap_text and "wrap",
        *sorted(filter(None, lines)),
        len(lines) > 1 and "gaps",
        cell.number_format != "General" and cell.number_format,
    ]
    return " ".join(filter(None, words))


book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
cells = [cell for row in sheet.iter_rows() for cell in row]
json.dump({
    "sheets": "|".join(book.sheetnames),
    "orientation": sheet.page_setup.orientation,
    "merged": str(sheet.merged_cells),
    "selected": sheet.active_cell,
    "widths": [int(run.width) for run in sheet.column_dimensions.values() for _ in range(run.min, run.max + 1)],
    "heights": {number: round(row.height) for number, row in sheet.row_dimensions.items() if row.height},
    "rows": ["|".join(str(value or "") for value in row).rstrip("|") for row in sheet.values],
    "looks": {cell.coordinate: look(cell) for cell in cells if cell.has_style},
    "onlyTexts": all(cell.data_type == "s" for cell in cells if cell.value is not None),
}, sys.stdout)
