// Kelvane, the analyser: parses C sources into the program model, optimises them as asked, and writes
// the optimised sources, one diagram per function, the call list and the prototype list. The workbench
// that starts it learns the outcome from the hand-off files in the current folder and from the exit
// status: 0 when the run ended (with or without syntax errors, which the hand-off files tell), 2 when a
// file could not be written (named on standard error), 1 for any other failure.
#include "CodePage.h"
#include "HandOffFiles.h"
#include "TextFile.h"
#include "common/OutputFailure.h"
#include "driver/KoBaxMain.h"

#include <cstdio>
#include <iostream>
#include <string>

namespace {

// Exit status of a run that could not write one of its files.
constexpr int writeFailed = 2;

void writeReturnFile() {
    std::string done = "正常に終了しました。";
    // A fixed name in the current folder: a link planted in its place is refused, not followed. A return
    // file cut short would tell of success all the same: it goes.
    if (!TextFile::write(HandOffFiles::analyserReturn, CodePage::utf8ToAnsi(done).value_or(done) + "\n",
                         TextFile::Mode::Truncate, true)) {
        TextFile::removeFile(HandOffFiles::analyserReturn);
        throw OutputFailure{HandOffFiles::analyserReturn};
    }
}

} // namespace

int main(int argc, char** argv) {
    // The parser's trace and every other message share standard error; fully buffered, writing it costs
    // a system call per buffer, not per line, and the trace of a large input is written in a few hundred
    // calls. Whatever is held is written when the program exits, also after an error. The buffer is
    // static because standard error outlives main.
    static char errorBuffer[1 << 20];
    std::setvbuf(stderr, errorBuffer, _IOFBF, sizeof errorBuffer);
    try {
        TextFile::removeFile(HandOffFiles::analyserReturn);
        KoBaxMain driver;
        if (driver.parseArgs(argc, argv) != 0)
            return 1;
        driver.leaveModelToProcessEnd();
        std::cout << "argc:" << argc << "\n";
        std::cout << "argv:" << (argc > 0 ? std::string(argv[0], argv[0][0] ? 1 : 0) : std::string()) << "\n";

        if (driver.run())
            writeReturnFile();
    } catch (const OutputFailure& failure) {
        std::cout.flush();
        std::fprintf(stderr, "\"%s\" write error\n", failure.path.c_str());
        return writeFailed;
    } catch (...) {
        std::cout << "Exception!!!!" << std::endl;
        return 1;
    }
    return 0;
}
