#pragma once

#include <string>

namespace trasomat {

// The document that answers a failed request: "<Chyba>" text "</Chyba>". The
// text may carry pieces of the request, so & < > are written as entity
// references: a request cannot put markup into the XML its client parses.
std::string MakeErrorDocument(const std::string& errorText);

}  // namespace trasomat
