#pragma once

#include <string>

namespace platform {

// Whether the text is a well-formed absolute http or https URL with a host: no control
// characters, no spaces, nothing that libcurl's parser rejects.
bool isHttpUrl(const std::string& url);

// The URL as the event log shows it: every value of the key auth_token, wherever it
// stands, replaced by "***", so that the statistics token never reaches a log.
std::string redactedUrl(const std::string& url);

// The text with control characters shown as \xNN, for a trace line about a refused URL.
std::string printableUrl(const std::string& url);

}  // namespace platform
