#pragma once

#include <string_view>

#include "platform/net/Error.h"
#include "platform/net/Response.h"

namespace net {

class Connection;

// Told what happens to a connection, on the run loop's thread. Every operation is optional.
// After a response come its data, in pieces, then either the finish or the failure; a
// cancelled connection calls nothing more.
class ConnectionDelegate {
public:
    virtual ~ConnectionDelegate() = default;
    virtual void connectionDidReceiveResponse(Connection&, const Response&) {}
    virtual void connectionDidReceiveData(Connection&, std::string_view) {}
    virtual void connectionDidFinishLoading(Connection&) {}
    virtual void connectionDidFailWithError(Connection&, const Error&) {}
};

}  // namespace net
