#include "assets/Assets.h"

namespace delver::Assets {

// The mark of BACnet Delver: a magnifying glass over three connected network nodes, five paths
// in one dark grey on a square 1024 by 1024 view box. Lens ring, handle, the links between the
// nodes, the nodes, and a glint on the glass.
std::string_view logoSVG() {
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1024 1024">
<path fill="#3a3a3c" fill-rule="evenodd"
 d="M424 88a336 336 0 1 1 0 672a336 336 0 1 1 0-672zm0 72a264 264 0 1 0 0 528a264 264 0 1 0 0-528z"/>
<path fill="#3a3a3c" d="M678 602l260 260a54 54 0 0 1-76 76L602 678z"/>
<path fill="#3a3a3c" fill-rule="evenodd" d="M424 264l138.6 240H285.4zm0 48l-97 168h194z"/>
<path fill="#3a3a3c"
 d="M424 236a52 52 0 1 1 0 104a52 52 0 1 1 0-104zM306 440a52 52 0 1 1 0 104a52 52 0 1 1 0-104z
 m236 0a52 52 0 1 1 0 104a52 52 0 1 1 0-104z"/>
<path fill="#3a3a3c" d="M203.8 365A228 228 0 0 1 365 203.8l8.3 30.9A196 196 0 0 0 234.7 373.3z"/>
</svg>
)svg";
}

}  // namespace delver::Assets
