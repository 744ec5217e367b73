/*
 * Supplies the setup program's messages in two languages, fills values into message patterns and
 * picks the language from the command line. Callers pass the English identifier whatever the
 * language; the lookup shifts it to the Japanese twin. Some messages are built from several
 * entries with a name between them, so such entries keep their own blanks and line ends.
 */
#include "setup/SetupTexts.h"

namespace {

// One table row. Rows are found by id, so their order does not matter, but of two rows with the
// same id only the first would be used.
struct TText {
    int id;
    const char* text;
};

// The product's own paragraphs (20007, 20008) and the Japanese of 20005 and
// 20006 are written for this system.
constexpr TText kTexts[] = {
    { 20001, "Warining" },
    { 10001, "警告" },
    { 20002, "Do you terminate installation ?" },
    { 10002, "セットアップを中断して、このプログラムを終了させますか?" },
    { 20003, "This setup program will install " },
    { 10003, "このセットアッププログラムは" },
    { 20004, " to your computer.\n\n" },
    { 10004, "をあなたのコンピュータにインストールします。\n\n" },
    { 20005, "Please terminate all applications before installation.\n\n" },
    { 10005, "インストールを始める前に、ほかのアプリケーションをすべて終了してください。\n\n" },
    { 20006, "If you click Cancel button, installation will be terminated.\n\n" },
    { 10006, "[ｷｬﾝｾﾙ]ボタンをクリックすると、インストールを中止します。\n\n" },
    { 20007,
        "This program is protected by copyright law. Copying or distributing it, in whole or in part, "
        "without the permission of Vorn Systems is not allowed.\n\n" },
    { 10007,
        "このプログラムは著作権法によって保護されています。Vorn Systems "
        "の許可なく、その全部または一部を複製、配布することはできません。\n\n" },
    { 20008, "Vorn Systems accepts no liability for any damage caused by the use of this program." },
    { 10008, "このプログラムの使用によって生じたいかなる損害についても、Vorn Systems は責任を負いません。" },
    { 20009, "Please enter the destination drive or directory." },
    { 10009, "ｲﾝｽﾄｰﾙ先のﾃﾞｨﾚｸﾄﾘを指定してください" },
    { 20010, "&Refer to..." },
    { 10010, "参照(&R)..." },
    { 20011, "File copy will start. Please confirm your setting condition." },
    { 10011,
        "プログラムのコピーを開始します。[完了]"
        "をクリックする前に、設定があっていることを確認してください。" },
    { 20012, "< &Back" },
    { 10012, "<戻る(&B)" },
    { 20013, "Next >" },
    { 10013, "次へ >" },
    { 20014, "Cancel" },
    { 10014, "ｷｬﾝｾﾙ" },
    { 20015, "Finish" },
    { 10015, "完了" },
    { 20016, "Help" },
    { 10016, "ﾍﾙﾌﾟ" },
    { 20017, "Select directory..." },
    { 10017, "ﾃﾞｨﾚｸﾄﾘの選択" },
    { 20018, "Directory &Name:" },
    { 10018, "ﾃﾞｨﾚｸﾄﾘ名(&N):" },
    { 20019, "Invalid directory name.\ntry input again." },
    { 10019, "ディレクトリ名の指定が間違っています。\n入力し直してください。" },
    { 20020, " does not exist. Do you create new directory?" },
    { 10020, "は存在しません。\nディレクトリを作成しますか?" },
    { 20021, "Failed to create directory." },
    { 10021, "ディレクトリの作成に失敗しました" },
    { 20023, "Could not find file to Installation.\nthis program abort." },
    { 10023, "ｾｯﾄｱｯﾌﾟに必要なﾌｧｲﾙが足りません\nｾｯﾄｱｯﾌﾟを終了します" },
    { 20024, "Start to uninstall of " },
    { 10024, " " },
    { 20025, "." },
    { 10025, " のｱﾝｲﾝｽﾄｰﾙを開始します" },
    { 20026, "Destination path has newer file. Do you copy?\n" },
    { 10026, "コピー先のファイルの日付のほうが新しいですがコピーしますか?\n" },
    { 20027, "Copy from :\n  " },
    { 10027, "コピー元 :\n  " },
    { 20028, "Copy to :\n  " },
    { 10028, "コピー先 :\n  " },
    { 20029, "File %s not found. Please insert disk %d." },
    { 10029, "%sが見つかりません。 ディスク%dを入れてください。" },
    { 20030, "File %s cannot install. This program terminate." },
    { 10030, "%sをインストールできません。インストールを中止します。" },
    { 20039, "Installation is all of finish." },
    { 10039, "ｲﾝｽﾄｰﾙは正常に終了しました。" },
    { 20040, "Uninstallation is all of finish." },
    { 10040, "ｱﾝｲﾝｽﾄｰﾙは正常に終了しました." },
    { 20041, "Install to:   %s%s" },
    { 10041, "ｲﾝｽﾄｰﾙ先   :%s%s" },
};

}

std::string LoadScriptText(int id, int language)
{
    // For Japanese, 20015 becomes 10015 and gives "完了" instead of "Finish". Every other language
    // value leaves the identifier alone and so gets English. Identifiers outside the range are
    // looked up unchanged.
    if (language == kSetupJapanese && id >= 20000 && id <= 20043)
        id -= 10000;
    for (const TText& t : kTexts)
        if (t.id == id)
            return t.text;
    // Reached for gaps in the numbering such as 20022; the caller gets an empty text and no error.
    return {};
}

std::string FormatScriptText(std::string_view pattern, std::initializer_list<std::string> arguments)
{
    std::string out;
    // Moves on by one for each placeholder filled. "File %s not found. Please insert disk %d."
    // with "a.dat" and "2" gives "File a.dat not found. Please insert disk 2."
    auto next = arguments.begin();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A "%" that ends the pattern has nothing after it to examine and is copied like any other
        // character.
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        const std::string_view rest = pattern.substr(i + 1);
        std::size_t length = 0;
        if (rest.starts_with("%")) {
            out += '%';
            length = 1;
        } else if (rest.starts_with("s") || rest.starts_with("d")) {
            length = 1;
        } else if (rest.starts_with("ld")) {
            length = 2;
        } else {
            // Not a known placeholder: only the "%" is written here, and the next round copies the
            // character after it, so "%x" stays "%x".
            out += '%';
            continue;
        }
        // A placeholder without an argument left is dropped from the output, and surplus arguments
        // are ignored. Inserted text goes straight to out and is not scanned again, so a "%s"
        // inside a file name stays as it is.
        if (rest.front() != '%' && next != arguments.end())
            out += *next++;
        // Skips the characters after the "%"; the loop's own increment accounts for the "%"
        // itself.
        i += length;
    }
    return out;
}

int ParseSetupCommandLine(const std::vector<std::string>& arguments, int defaultLanguage)
{
    int language = defaultLanguage;
    for (const std::string& a : arguments) {
        // The length test also keeps a[0] from being read in an empty argument. Arguments without
        // a leading "-" or "/" are passed over.
        if (a.size() < 2 || (a[0] != '-' && a[0] != '/'))
            continue;
        const std::string_view option = std::string_view(a).substr(1);
        // The whole option must match, with case: "-us" and "-USA" change nothing. The loop does
        // not stop at a match, which lets a later option override an earlier one.
        if (option == "US")
            language = kSetupEnglish;
        else if (option == "JP")
            language = kSetupJapanese;
    }
    return language;
}
