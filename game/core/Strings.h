#pragma once

#include "game/core/LanguageKey.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The localised texts of the loaded language, one per LanguageKey.
class Strings {
public:
    enum class DocumentFormat { TXT = 0, CSV = 1 };

    static inline const char* const kDefaultLanguage = "english";

    // Loads the language's file unless it is already the current one. False when the file
    // is missing or malformed (the error is logged; entries read before it stay).
    static bool SetLanguage(std::string_view language);
    static const std::optional<std::string>& Language() { return language_; }

    // The key's text; empty when it has none. Loads English first when nothing is loaded.
    static std::string Get(LanguageKey key);
    // The text of a key named without regard to case; empty for an empty name or no key.
    static std::string Get(std::string_view keyName);
    static bool Exists(std::string_view keyName);
    // None when the key has no text, unlike Get, for callers that must tell "" from missing.
    static const std::optional<std::string>& Find(LanguageKey key);

    static DocumentFormat documentFormat() { return format_; }
    static void setDocumentFormat(DocumentFormat format);
    static const std::string& localeFolder() { return folder_; }

    static void LogWarning(std::string_view message, std::string_view object = {});

    // Forgets the loaded language (tests).
    static void Reset();

private:
    static bool LoadText(const std::string& path);
    static bool LoadCsv(const std::string& path);
    static bool CheckComplete();
    static bool Store(std::string_view keyName, std::string text, bool ignoreCase);

    static std::optional<std::string> language_;
    static std::optional<std::array<std::optional<std::string>, kLanguageKeyCount>> values_;
    static DocumentFormat format_;
    static std::string folder_;
};
