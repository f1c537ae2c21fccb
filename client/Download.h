#pragma once
// The HTTP download of one URL into a file (libcurl).

#include <QByteArray>
#include <QString>

namespace dotaznik {

// Fetches the URL with GET and stores the body in the file, replacing it.
// The URL's bytes are sent as they are: libcurl does not re-encode them.
// Returns false when the server cannot be reached, answers with an HTTP error
// status, stalls, or the file cannot be written; the file is then untouched.
bool DownloadToFile(const QByteArray& url, const QString& fileName);

}  // namespace dotaznik
