// SPDX-License-Identifier: GPL-3.0-or-later
// A DLL for the checks of packaging/win64/pe_times.py: it exports a function
// (so it has an export directory, with the linker's time in it unless linked
// without) that returns the path of a source file, as __FILE__ would on a
// build that does not map its folders away.
__declspec(dllexport) const char* pe_fixture_source(void) { return PE_FIXTURE_SOURCE; }
