// Qt's own texts (the standard buttons of message boxes, the file dialogs) in the language of the
// program's interface, from the translations Qt ships where the system has them installed.
#pragma once

// Japanese: loads Qt's Japanese translations (false when the system has none, and Qt's texts stay
// English). English: Qt's own English texts, whatever the system's language.
bool QtTranslations_use(bool japanese);
