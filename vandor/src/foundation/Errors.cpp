/*
 * Turns an error report into a numbered text record and throws it as an Except3_Error.
 * Errors_printf makes the record and moves the preceding one into the history if that is enabled;
 * a handler then ends the error through Errors_clear or Errors_endHandled. Errors_finish shows
 * what is still pending along with the collected text, and Errors_exit does the same before ending
 * the process. The state is shared under one mutex, while the count of pending reports belongs to
 * each thread.
 */
#include "Errors.h"

#include "CodePage.h"
#include "ErrorsCollection.h"
#include "ErrorsUi.h"
#include "Except3.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <iostream>
#include <mutex>

namespace {

constexpr size_t historyCapacity = 5;
constexpr const char* doubleErrorText =
    "二重エラーです。catch または finally の中でエラーになっている可能性があります。";
constexpr const char* uncaughtText = "キャッチできない例外が発生しました";
constexpr const char* finishText = "エラーが発生しました。\r\nプログラムに原因（バグ)"
                                   "があると考えられるときは、開発者のホームページでバグ情報を参照"
                                   "するか、次に表示される詳細情報を eメールで送ってください。";

// The interface in use until another is set. It answers Ok to everything, so logText cannot be
// cancelled through it.
class StderrUi : public Errors_Ui {
public:
    Answer messageBox(const std::string& text, const std::string& title, Buttons) override {
        std::cerr << title << ": " << text << std::endl;
        return Answer::Ok;
    }
    void showDetails(const std::string& text) override {
        std::cerr << Errors_DetailsCaption << ":\n" << text << std::endl;
    }
};

struct ErrorsState {
    int errorCounter = 0;
    Errors_Msg live;
    bool historyEnabled = false;
    std::deque<Errors_Msg> history;
    std::string appName;
    std::string version;
    Errors_Collection collection;
    int finishCount = 0;
};

// Recursive because functions holding it call others that lock it again: Errors_endHandled calls
// Errors_clear, and a report can reach Errors_finish through Errors_exit.
std::recursive_mutex stateMutex;
ErrorsState state;
StderrUi stderrUi;
// Kept outside ErrorsState, so Errors_reset does not change the chosen interface.
Errors_Ui* ui = &stderrUi;

// Reports made on this thread since its last error was caught.
thread_local int nesting = 0;

std::string vformat(const char* format, va_list args) {
    va_list copy;
    // Measuring uses up an argument list, so it works on a copy and leaves args for the real
    // formatting.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0)
        return std::string();
    // One byte more than the text, for the terminator that vsnprintf writes; the resize below
    // drops it again.
    std::string out(static_cast<size_t>(length) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), format, args);
    out.resize(static_cast<size_t>(length));
    return out;
}

std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string out = vformat(format, args);
    va_end(args);
    return out;
}

// A text longer than `limit` bytes keeps at most `keep` bytes, ending on a character boundary, and "...".
std::string cutText(const std::string& text, size_t limit, size_t keep) {
    if (text.size() <= limit)
        return text;
    size_t end = 0;
    while (end < text.size()) {
        // Whole characters are taken while they end within keep. With keep 1020, a three-byte
        // character starting at 1019 would end at 1022, so the cut falls at 1019 and the result
        // has 1022 bytes with the dots.
        size_t next = end + CodePage::charLength(text, end);
        if (next > keep)
            break;
        end = next;
    }
    return text.substr(0, end) + "...";
}

void keepInHistory(const Errors_Msg& record) {
    // Code 0 marks an empty live record, as after Errors_clear, and is not worth keeping.
    if (!state.historyEnabled || record.code == 0)
        return;
    // The oldest record makes room; the module never reports from inside itself.
    if (state.history.size() == historyCapacity)
        state.history.pop_front();
    Errors_Msg copy = record;
    copy.inUse = true;
    state.history.push_back(std::move(copy));
}

void logText(const std::string& raw) {
    std::string text = cutText(raw, 1024, 1020);
    // The user is asked just when no collection is open. Cancel ends the process; if Errors_finish
    // is already running, its counter stops it from starting over.
    if (!state.collection.isOpen()) {
        if (ui->messageBox(text, "エラーメッセージ", Errors_Ui::Buttons::OkCancel) ==
            Errors_Ui::Answer::Cancel)
            Errors_exit();
    }
    state.collection.append(text);
}

void logHistory() {
    for (const Errors_Msg& record : state.history)
        logText(record.text);
}

} // namespace

// Does not return to the caller: it either throws the new record or ends the process on a double
// error.
void Errors_printf(const char* file, int line, int code, const char* id, const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string message = vformat(format, args);
    va_end(args);

    Errors_Msg record;
    {
        std::lock_guard lock(stateMutex);
        state.collection.openSection();
        int number = ++state.errorCounter;
        // The parameter named format hides the helper function, hence the leading colons.
        std::string header = ::format("%s(%d) : id = %d, code = %d, %s, ", file, line, number, code, id);
        std::string text = cutText(header + message, 1024, 1019);

        // The preceding record must be saved before the next line replaces it. The header length
        // is limited to the text size because the cut may fall inside a long header.
        keepInHistory(state.live);
        state.live = Errors_Msg{false, number, code, text, std::min(header.size(), text.size()), file, line};

        // A report while an earlier one is still unwinding towards its catch is a double error; once a
        // catch has it, the earlier one no longer counts.
        if (++nesting > 1) {
            // An exception still unwinding here means the report comes from cleanup code, where
            // another throw could terminate the program.
            if (std::uncaught_exceptions() > 0) {
                logText(doubleErrorText);
                Errors_exit();
            }
            // The earlier error was already caught, so just the new one is pending.
            nesting = 1;
        }
        if (!state.appName.empty())
            logText("Application = " + state.appName);
        if (!state.version.empty())
            logText("Version = " + state.version);
        // Copied under the lock, since another thread may replace the live record. The throw
        // happens after the lock is released.
        record = state.live;
    }
    throw Except3_Error(record);
}

std::string Errors_errnoText(int errorNumber) {
    switch (errorNumber) {
    case ENOENT:
        return "ファイルまたはディレクトリがない。指定されたファイルまたはディレクトリが存在しないか見つかり"
               "ません。"
               "このメッセージは、指定されたファイルが存在しないか、パス名の要素が既存のディレクトリを指定し"
               "ていない"
               "場合に発生します。";
    case E2BIG:
        return "errno = E2BIG : 引数リストが長すぎる";
    case ENOEXEC:
        return "実行ファイルのエラー。実行可能でないか無効な実行可能ファイル形式を持つファイルを実行しようと"
               "しました。";
    case EBADF:
        return "不正なファイル番号。";
    case ECHILD:
        return "errno = ECHILD : 子プロセスが存在しない";
    case EAGAIN:
        return "errno = EAGAIN : これ以上プロセスを生成できない。プロセス "
               "スロットが足りないか、メモリ不足か、"
               "または最大ネスト レベルに達したために、新しいプロセスの生成に失敗しました。";
    case ENOMEM:
        return "メモリ不足。実行しようとした操作に十分なメモリがありません。";
    case EACCES:
        return "errno = EACCES : アクセスが拒否された。";
    case EEXIST:
        return "ファイルが存在する。既に存在するファイルを作成しようとしています。";
    case EXDEV:
        return "デバイス間リンク。rename 関数を使って、別のデバイスにファイルを移動しようとしました。";
    case EINVAL:
        return "不正な引数。たとえば、ファイル ポインタの移動 (fseek の呼び出し) "
               "のとき、指定した元の位置がファイルの"
               "先頭より前にある場合です。";
    case EMFILE:
        return "開いているファイルが多すぎる。空いているファイル ハンドルがないので、ファイルを開けません。";
    case ENOSPC:
        return "デバイスの空き領域不足。デバイスに書き込み用の領域が残っていません "
               "(たとえば、ディスクがいっぱいに"
               "なった場合)。";
    case EDOM:
        return "数値演算関数の引数が関数のドメイン外の値である。";
    case ERANGE:
        return "結果が大きすぎる。数値演算関数の引数が大きすぎて、結果の有効桁数の一部または全部が失われます"
               "。この"
               "エラーは、他の関数でも、引数が想定より大きい(たとえば、_getcwd の buffer 引数が大きすぎる) "
               "場合に発生"
               "します。";
    case EDEADLK:
        return "リソースのデッドロックが発生する可能性がある。";
    default:
        // Numbers without a text of their own get the system's description.
        return format("errno = %d : %s", errorNumber, std::strerror(errorNumber));
    }
}

void Errors_errno() {
    // Saved first, because later library calls may change errno.
    int errorNumber = errno;
    Errors_printf("errors", __LINE__, Errors_Err_Errno, "Errors_Err_Errno", "%s",
                  Errors_errnoText(errorNumber).c_str());
}

Errors_Msg Errors_getMsg() {
    std::lock_guard lock(stateMutex);
    return state.live;
}

void Errors_clear() {
    std::lock_guard lock(stateMutex);
    state.live = Errors_Msg{};
    // Clears the count of the calling thread; other threads keep theirs.
    nesting = 0;
    state.collection.closeSection();
}

void Errors_endHandled(int number) {
    std::lock_guard lock(stateMutex);
    // The number guards against ending a newer error: if a handler for number 3 has itself
    // reported number 4, the live record is 4 and stays.
    if (state.live.code != 0 && state.live.number == number)
        Errors_clear();
}

void Errors_finish() {
    std::lock_guard lock(stateMutex);
    // The first call does the work and later ones return at once, until Errors_reset sets the
    // counter back to zero.
    if (++state.finishCount != 1)
        return;
    state.collection.openSection();
    // A count above zero means this thread has an error that was not cleared. The history is
    // logged before it, so the texts appear oldest first.
    if (nesting > 0) {
        logHistory();
        logText(state.live.text);
        if (state.appName.empty())
            ui->messageBox(finishText, "Orvelle Open Source Module", Errors_Ui::Buttons::Ok);
        else
            ui->messageBox(state.appName + " で" + finishText, state.appName, Errors_Ui::Buttons::Ok);
    }
    // The text is fetched while the section is still open, before closeAll ends the collection.
    std::string collected = state.collection.sectionText();
    if (state.collection.closeAll() && !collected.empty())
        ui->showDetails(collected);
}

void Errors_exit() {
    Errors_finish();
    // _Exit runs no exit handlers or static destructors and need not flush, so the C output
    // streams are flushed here.
    std::fflush(nullptr);
    std::_Exit(14);
}

void Errors_reportUncaught(const char* file, int line) {
    std::lock_guard lock(stateMutex);
    // The record that was live goes into the history first, so that logHistory can still show it
    // after the uncaught message.
    keepInHistory(state.live);
    // The number -1 sets this record apart from reports numbered by the counter, which start at 1.
    state.live = Errors_Msg{false, -1, Except3_Err_Uncaught, uncaughtText, 0, file, line};
    // Makes the error count as pending, so Errors_finish logs it and shows the closing message.
    ++nesting;
    logText(state.live.text);
    logHistory();
    Errors_exit();
}

void Errors_setAppName(const std::string& name) {
    std::lock_guard lock(stateMutex);
    state.appName = name;
}

void Errors_setVersion(const std::string& version) {
    std::lock_guard lock(stateMutex);
    state.version = version;
}

void Errors_enableHistory(bool enabled) {
    std::lock_guard lock(stateMutex);
    state.historyEnabled = enabled;
}

void Errors_setUi(Errors_Ui* newUi) {
    std::lock_guard lock(stateMutex);
    // Null brings back the stderr interface. The pointer is stored as it is, so the object must
    // live as long as it is set.
    ui = newUi ? newUi : &stderrUi;
}

std::vector<Errors_Msg> Errors_getHistory() {
    std::lock_guard lock(stateMutex);
    // Returns copies, oldest first, which stay valid when the history changes later.
    return std::vector<Errors_Msg>(state.history.begin(), state.history.end());
}

void Errors_reset() {
    std::lock_guard lock(stateMutex);
    // Besides the error data this clears the names, turns the history off and restarts numbering
    // at 1.
    state = ErrorsState{};
    nesting = 0;
}
