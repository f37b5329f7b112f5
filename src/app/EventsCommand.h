#pragma once
// `chapak events`: lists the analytics events kept in the data directory, oldest first.
// main() parses the options and calls RunEventsCommand.
#include <ostream>
#include <string>

// `since`: empty for all events, else an ISO-8601 UTC time ("2026-12-23T10:00:00Z", the date
// alone, or without the zone letter) or seconds since 1970. `json`: one JSON object per line
// instead of a table. Returns the process exit code; a bad --since or a missing event
// database is reported on stderr through the error log.
int RunEventsCommand(const std::string& dataDir, const std::string& since, bool json, std::ostream& out);
