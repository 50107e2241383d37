/*
 * Loads one language's texts into a table indexed by LanguageKey and answers lookups from it.
 * SetLanguage clears the table, builds the path from the current format's folder and runs LoadText
 * or LoadCsv, which both fill the table through Store. Lookups go through Find, which loads the
 * default language if none was chosen. All state is static and shared, so setDocumentFormat has to
 * come before the SetLanguage call it should affect.
 */
#include "game/core/Strings.h"

#include "engine/core/Log.h"
#include "engine/io/Resources.h"

#include <algorithm>
#include <vector>

namespace {

constexpr const char* kTxtFolder = "Text/language";
constexpr const char* kCsvFolder = "CSV";
constexpr const char* kEnding = "_locale";

std::string_view trim(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    auto first = s.find_first_not_of(kSpace);
    // A text of nothing but white space has no first character to cut from; substr would throw on
    // npos.
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}

// The next bracket from `from`; a bracket right after a backslash is no bracket, so a
// text may hold "\[" without opening a key.
std::size_t nextBracket(std::string_view text, char bracket, std::size_t from) {
    auto pos = text.find(bracket, from);
    // Only the character just before the bracket is looked at, so a bracket after two backslashes
    // is skipped too.
    while (pos != std::string_view::npos && pos > 0 && text[pos - 1] == '\\') {
        pos = text.find(bracket, pos + 1);
    }
    return pos;
}

// "\[" and "\]" show as the bracket itself; every other backslash stays as written.
std::string unescapeBrackets(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '[' || text[i + 1] == ']')) {
            // Drops only the backslash; the next turn copies the bracket. Two backslashes before a
            // bracket therefore leave one.
            continue;
        }
        out += text[i];
    }
    return out;
}

std::size_t lineOf(std::string_view text, std::size_t offset) {
    return 1 + static_cast<std::size_t>(
                   std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

using Row = std::vector<std::string>;

// Comma-separated rows; quoted fields may hold commas, line breaks and doubled quotes.
std::vector<Row> parseCsv(std::string_view text) {
    // Starts with one open row, so endField always has a row to append to; even an empty text
    // gives one row with one empty field.
    std::vector<Row> rows(1);
    std::string field;
    bool quoted = false;
    auto endField = [&] {
        std::string out;
        for (std::size_t i = 0; i < field.size(); ++i) {
            // A backslash followed by the letter n becomes a real line break, in quoted and
            // unquoted fields alike.
            if (field[i] == '\\' && i + 1 < field.size() && field[i + 1] == 'n') {
                out += '\n';
                ++i;
            } else {
                out += field[i];
            }
        }
        rows.back().push_back(std::move(out));
        field.clear();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (quoted) {
            // A doubled quote inside quotes stands for one, so "a ""b"", c" reads as a "b", c in a
            // single field. It has to be tested before the closing quote.
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n' || c == '\r') {
            // A carriage return and line feed together end one row, not two.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            endField();
            rows.emplace_back();
        } else {
            field += c;
        }
    }
    // Closes the last field, which has no separator after it. After a final line break this adds a
    // row holding one empty field, which LoadCsv skips.
    endField();
    return rows;
}

} // namespace

std::optional<std::string> Strings::language_;
std::optional<std::array<std::optional<std::string>, kLanguageKeyCount>> Strings::values_;
Strings::DocumentFormat Strings::format_ = Strings::DocumentFormat::TXT;
std::string Strings::folder_ = kTxtFolder;

void Strings::setDocumentFormat(DocumentFormat format) {
    // Format and folder change together so that the path matches the reader. Nothing is reloaded
    // here, and SetLanguage returns early for the language already set.
    format_ = format;
    folder_ = format == DocumentFormat::TXT ? kTxtFolder : kCsvFolder;
}

void Strings::LogWarning(std::string_view message, std::string_view object) {
    engine::Log::warning(object.empty() ? std::string(message)
                                        : std::string(message) + " (" + std::string(object) + ")");
}

void Strings::Reset() {
    language_.reset();
    values_.reset();
    setDocumentFormat(DocumentFormat::TXT);
}

bool Strings::SetLanguage(std::string_view language) {
    if (language_ && *language_ == language) {
        return true;
    }
    // Recorded before the file is read, so after a failed load Find does not start another one on
    // each lookup.
    language_ = std::string(language);
    if (values_) {
        // Clears the former language, so a key missing from the new file does not show the old
        // text.
        values_->fill(std::nullopt);
    } else {
        values_.emplace();
    }
    // For the language "en" in TXT format this gives "Text/language/en_locale".
    std::string path = folder_ + "/" + *language_ + kEnding;
    engine::Log::info("当前语言" + *language_);
    engine::Log::info("文件地址" + path);
    return format_ == DocumentFormat::TXT ? LoadText(path) : LoadCsv(path);
}

// Needs values_ to exist already, which SetLanguage ensures. A key stored twice keeps the later
// text.
bool Strings::Store(std::string_view keyName, std::string text, bool ignoreCase) {
    auto key = LanguageKeyFromName(keyName, ignoreCase);
    if (!key) {
        engine::Log::error("Strings.Load: no such key " + std::string(keyName));
        return false;
    }
    (*values_)[static_cast<std::size_t>(*key)] = std::move(text);
    return true;
}

// Each entry is a key in brackets followed by its text, up to the next unescaped "[". "[A] Go
// \[now\] [B] x" stores "Go [now]" for A and "x" for B, if both names are known.
bool Strings::LoadText(const std::string& path) {
    auto file = engine::Resources::loadText(path);
    if (!file) {
        engine::Log::error("Strings.Load: no language file " + path);
        return false;
    }
    std::string_view text = *file;
    std::size_t open = nextBracket(text, '[', 0);
    while (open != std::string_view::npos) {
        std::size_t close = nextBracket(text, ']', open + 1);
        if (close == std::string_view::npos) {
            engine::Log::warning(path + ": line " + std::to_string(lineOf(text, open)) +
                                 ": a key without \"]\"");
            break;
        }
        // A "[" before the "]" means the first "[" opened no key: start again from the second.
        if (std::size_t inner = nextBracket(text, '[', open + 1); inner < close) {
            engine::Log::warning(path + ": line " + std::to_string(lineOf(text, open)) +
                                 ": a key without \"]\", entry skipped");
            open = inner;
            continue;
        }
        std::size_t next = nextBracket(text, '[', close + 1);
        // In "[A]hi[B]" close is 2 and next is 5, so the length is 5 - 2 - 1 = 2. For the last
        // entry npos takes everything to the end.
        std::string_view value =
            text.substr(close + 1, next == std::string_view::npos ? next : next - close - 1);
        std::string_view key = trim(text.substr(open + 1, close - open - 1));
        // One bad entry costs its own text only, not the whole language.
        if (!LanguageKeyFromName(key, true)) {
            engine::Log::warning(path + ": line " + std::to_string(lineOf(text, open)) + ": no such key \"" +
                                 std::string(key) + "\", entry skipped");
        } else {
            // Trimmed before the brackets are unescaped. An empty text is still stored and counts
            // as set.
            Store(key, unescapeBrackets(trim(value)), true);
        }
        open = next;
    }
    return CheckComplete();
}

// Slot 0 must have no text and every other slot must have one. The first breach is logged and ends
// the check; texts already stored stay available.
bool Strings::CheckComplete() {
    if ((*values_)[0]) {
        engine::Log::error("Strings.Load: String set for " +
                           std::string(LanguageKeyName(LanguageKey::NULL_)));
        return false;
    }
    for (std::size_t i = 1; i < kLanguageKeyCount; ++i) {
        if (!(*values_)[i]) {
            engine::Log::error("Strings.Load: String not set for " +
                               std::string(LanguageKeyName(static_cast<LanguageKey>(i))));
            return false;
        }
    }
    return true;
}

// The first column is the key, matched with exact case, and the second is the text; further
// columns are ignored. Unlike LoadText, missing keys do not make the result false.
bool Strings::LoadCsv(const std::string& path) {
    auto file = engine::Resources::loadText(path);
    if (!file) {
        return false;
    }
    for (auto& row : parseCsv(*file)) {
        if (row.empty() || row[0].empty()) {
            continue;
        }
        if (!LanguageKeyFromName(row[0], false)) {
            engine::Log::warning(path + ": no such key \"" + row[0] + "\", entry skipped");
            continue;
        }
        // A row with a key alone stores an empty text, so the key counts as set.
        Store(row[0], row.size() > 1 ? row[1] : std::string{}, false);
    }
    return true;
}

const std::optional<std::string>& Strings::Find(LanguageKey key) {
    // Static, so that the reference returned for an unusable key stays valid after the call.
    static const std::optional<std::string> kNone;
    if (!language_) {
        LogWarning("Strings not loaded. Loading default language. Tried to get string: " +
                   std::string(LanguageKeyName(key)));
        SetLanguage(kDefaultLanguage);
    }
    auto i = static_cast<std::size_t>(key);
    if (!values_ || i >= kLanguageKeyCount) {
        return kNone;
    }
    // The reference points into the shared table: a language change alters what it shows, and
    // Reset ends its life.
    return (*values_)[i];
}

std::string Strings::Get(LanguageKey key) {
    return Find(key).value_or(std::string{});
}

std::string Strings::Get(std::string_view keyName) {
    // An empty name means no text is wanted: it gives "" without an error in the log, and Exists
    // accepts it too.
    if (keyName.empty()) {
        return {};
    }
    auto key = LanguageKeyFromName(keyName, true);
    if (!key) {
        // Callers name keys in data; a wrong name shows as no text instead of stopping them.
        engine::Log::error("Strings.Get: no key named " + std::string(keyName));
        return {};
    }
    return Get(*key);
}

bool Strings::Exists(std::string_view keyName) {
    // Tests only whether the name is a known key, ignoring case; it neither loads a language nor
    // checks that a text is set.
    return keyName.empty() || LanguageKeyFromName(keyName, true);
}
