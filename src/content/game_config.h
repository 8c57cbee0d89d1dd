#pragma once
// Configuration of this build: where its web pages are. Only http(s) addresses
// are ever opened.
namespace pursuit::content::config {

inline constexpr const char* kStorePage = "https://example.org/pursuit/";
inline constexpr const char* kTermsPage = "https://example.org/pursuit/terms";
inline constexpr const char* kPrivacyPage = "https://example.org/pursuit/privacy";

}  // namespace pursuit::content::config
