#pragma once

// Standalone Asio, whose inlined scheduler code trips GCC's flow-based null-dereference warning.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <asio.hpp>
#pragma GCC diagnostic pop
