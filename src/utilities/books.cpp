/*
 * Describes two reference books as data and runs each in a modal window. In a transfer the first
 * field belongs to the book and the second to the target record, so swapping a pair would reverse
 * the copy.
 */
#include "utilities/books.h"

#include "forms/book.h"

namespace selvinor {

void sppost(Desk& desk, const Record& target)
{
    const BookDefinition suppliers{
        .name = "sppost",
        .title = "Справочник Поставщиков",
        .rows = post,
        .columns = {{"№", &post.npost, 6}, {"Организация", &post.post}},
        .transfers = {{&post.npost, &dover.notkg}, {&post.post, &dover.otkg}},
        .picksOnDoubleClick = false,
    };
    // The book lives on the stack, so showModal() may return only when the window is finished
    // with.
    Book book(desk, suppliers, target);
    desk.showModal(book);
}

void predspol(Desk& desk, const Record& target)
{
    const BookDefinition persons{
        .name = "predspol",
        .title = "Справочник ответственных лиц",
        .rows = prdspol,
        .columns = {{"Код", &prdspol.nnn, 6}, {"Должность", &prdspol.doll}, {"ФИО", &prdspol.famm}},
        .transfers = {{&prdspol.nnn, &prdls.nfam}, {&prdspol.doll, &prdls.dol}, {&prdspol.famm, &prdls.fam}},
        .picksOnDoubleClick = false,
    };
    Book book(desk, persons, target);
    desk.showModal(book);
}

} // namespace selvinor
