#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// The setup program's texts. Identifiers 20000 to 20043 are English; the
// Japanese twin of identifier n is n - 10000, taken when the language is
// Japanese. Texts are UTF-8; an identifier the table lacks gives "".
inline constexpr int kSetupEnglish = 9;
inline constexpr int kSetupJapanese = 17;

std::string LoadScriptText(int id, int language);

// The pattern with each "%s", "%d" or "%ld" replaced by the next argument, in
// order; "%%" is one "%". Arguments are taken as they are.
std::string FormatScriptText(std::string_view pattern, std::initializer_list<std::string> arguments);

// The language after the arguments (program name excluded): the last one
// that is "-US" or "/US" (English) or "-JP" or "/JP" (Japanese) wins; with
// none of them, defaultLanguage.
int ParseSetupCommandLine(const std::vector<std::string>& arguments, int defaultLanguage);
