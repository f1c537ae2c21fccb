#pragma once

#include <memory>
#include <string>

namespace trasomat {

// A document made once and sent as it is to any number of connections at
// once: it never changes, and each connection that still sends it keeps it
// alive, so that it may outlive what it was made from.
using SharedDocument = std::shared_ptr<const std::string>;

}  // namespace trasomat
