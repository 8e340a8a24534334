#pragma once

#include <filesystem>
#include <string>

#include "QuestionSet.h"

namespace korvimo {

// How an export ended. On failure the pages written before it stay as they are.
struct PackWriteResult {
    bool ok = true;
    std::filesystem::path failedFile;  // the page that could not be written
    int errorCode = 0;                 // the system's reason (PageFile::ErrorCode),
    std::string reason;                // and the same in the system's own words, UTF-8
    int pagesWritten = 0;              // put in place, complete or not
    int pagesWrittenInPlace = 0;       // of those, written where they stood (PageFile)
};

// Writes the loaded questions as linked HTML pages: Korvimo_Main.html with
// every question, and one answer page per question, Korvimo_Q1.html and on.
class HtmlPackWriter {
public:
    // Into the given folder, or the current directory when it is empty. The
    // set is only read. Each page replaces the old one whole (PageFile),
    // and only once every page is written, the main page last; exports into
    // one folder take turns (PageFolder::LockForExport). Stops at the first
    // page that cannot be written.
    static PackWriteResult WritePack(const QuestionSet& set, const std::filesystem::path& folder = {});
};

// The Windows-1251 message that tells the user an export failed, with the
// reason in Russian where it is a common one.
std::string ExportFailureMessage(const PackWriteResult& result);

}  // namespace korvimo
