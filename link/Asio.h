#pragma once

// The windows see the model's face only, never the engine's machinery: their code is compiled
// with DELVER_NO_ASIO, so a header of theirs that brings Asio in fails here instead of quietly
// doubling what every widget file compiles.
#ifdef DELVER_NO_ASIO
#error "Asio reached a file of the windows: include the model's face (app/DelverModel.h) only"
#endif

// Standalone Asio, whose inlined scheduler code trips GCC's flow-based null-dereference warning.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnull-dereference"
#include <asio.hpp>
#pragma GCC diagnostic pop
