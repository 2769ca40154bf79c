#include <algorithm>
#include <string>

#include "settings/settings.h"
#include "settings/settings_storage.h"

namespace {

constexpr char kUtf8Signature[] = "\xEF\xBB\xBF";
constexpr size_t kUtf8SignatureLength = sizeof kUtf8Signature - 1;

bool IsCommentStart(char c) {
    return c == ';' || c == '#';
}

// Where the line after the one starting at i begins; CR LF, LF and CR each end a line.
size_t NextLine(const std::string& text, size_t i) {
    while (i < text.size() && text[i] != '\n' && text[i] != '\r') ++i;
    if (i < text.size() && text[i] == '\r') ++i;
    if (i < text.size() && text[i] == '\n') ++i;
    return i;
}

// The file opens with comment lines and a section header follows them at once.
// The INI library would take those lines for the file's own comment and set a
// blank line after them on every save.
bool OpensWithCommentAboveSection(const std::string& text, size_t start) {
    size_t i = start;
    if (i >= text.size() || !IsCommentStart(text[i])) return false;
    while (i < text.size() && IsCommentStart(text[i])) i = NextLine(text, i);
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i < text.size() && text[i] == '[';
}

}  // namespace

bool LoadSettingsDocument(FILE* file) {
    std::string text;
    char chunk[4096];
    size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, count);
    if (std::ferror(file)) return false;
    // The library reads a text only up to its first NUL; the rest of the file
    // would be lost on the next save.
    std::replace(text.begin(), text.end(), '\0', '\n');
    // An empty line before such a comment makes the library give it to the
    // section below, which is where a save then writes it.
    const size_t start =
        text.compare(0, kUtf8SignatureLength, kUtf8Signature) == 0 ? kUtf8SignatureLength : 0;
    if (OpensWithCommentAboveSection(text, start)) text.insert(start, 1, '\n');
    return SettingsDocument.LoadData(text.data(), text.size()) >= 0;
}
