// Writes the launcher icon: the program's logo in white on a rounded teal square, as SVG.
#include <cstdio>
#include <fstream>
#include <string>

#include "assets/Assets.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.svg\n", argv[0]);
        return 2;
    }
    std::string logo(delver::Assets::logoSVG());
    const std::string grey = "fill=\"#3a3a3c\"";
    for (auto at = logo.find(grey); at != std::string::npos; at = logo.find(grey, at)) {
        logo.replace(at, grey.size(), "fill=\"#ffffff\"");
    }
    // The logo's own paths, set inside the square with a margin.
    const auto bodyStart = logo.find('>') + 1;
    const auto bodyEnd = logo.rfind("</svg>");
    if (bodyStart == std::string::npos || bodyEnd == std::string::npos || bodyEnd < bodyStart) {
        std::fprintf(stderr, "the logo is not an SVG document\n");
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1024 1024\">\n"
        << "<rect width=\"1024\" height=\"1024\" rx=\"224\" fill=\"#008184\"/>\n"
        << "<g transform=\"translate(144 144) scale(0.71875)\">"
        << logo.substr(bodyStart, bodyEnd - bodyStart) << "</g>\n</svg>\n";
    return out.good() ? 0 : 1;
}
