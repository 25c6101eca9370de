#pragma once

#include <QString>

namespace zendrel {

// The form in which two web addresses of the same page compare equal: scheme and host in lower case
// (an international host in its ASCII form), without "www." at the host's start, the scheme's default
// port, a trailing slash, the fragment, and the tracking parameters utm_*, fbclid and gclid; percent
// escapes of unreserved characters decoded, the others in upper case. The path's letter case, the
// order of the other parameters, another port and a user name are kept: servers may tell them apart.
// Anything that is not an http or https address comes back trimmed, as it stands.
QString normalisedAddress(const QString& address);

// Whether the address is one a link check asks for (http or https, letter case ignored).
bool isWebAddress(const QString& address);

} // namespace zendrel
