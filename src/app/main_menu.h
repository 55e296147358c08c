// The main menu. Its four copies differ only in their name and in the wording of the export.
#pragma once

namespace selvinor {

class Application;

void installMainMenu(Application& application);

} // namespace selvinor
