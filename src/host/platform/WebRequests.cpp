/*
 * Decides from the text of an address alone, without a name lookup, whether its host is the local
 * machine.
 */
#include "host/platform/WebRequests.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace host {

bool WebRequests::IsLoopbackAddress(std::string_view address) {
    std::size_t scheme = address.find("://");
    if (scheme == std::string_view::npos) return false;
    std::string_view rest = address.substr(scheme + 3);
    // The path is cut off before the search for '@', so an '@' inside a path or query is not taken
    // for the end of user information.
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest = rest.substr(at + 1);
    std::string host;
    if (!rest.empty() && rest.front() == '[') {
        // The brackets stay, to match "[::1]". Without a ']' find gives npos, npos + 1 wraps to 0
        // and host ends up empty.
        host = std::string(rest.substr(0, rest.find(']') + 1));
    } else {
        host = std::string(rest.substr(0, rest.find(':')));
    }
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    return host == "localhost" || host == "[::1]" || host.rfind("127.", 0) == 0;
}

}  // namespace host
