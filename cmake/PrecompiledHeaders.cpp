// The one source of the targets that build the test suites' shared precompiled headers
// (cmake/DelverTargets.cmake): it only has to exist for the headers to be compiled.
