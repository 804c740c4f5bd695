#pragma once

#include <cstddef>

// Under a limit of the address space (ulimit -v), large work stops 32 MB short of it: the
// windows run threads of their own, and one of them that met the limit first would end the
// program, where work that does not fit ends in a message. All three ask for no memory: it may
// be short already.

// The address space the process holds now, in bytes; 0 where it cannot be read.
std::size_t BelegterAdressraum();
// Whether so many bytes more would leave less than 32 MB free under the limit. Without a
// limit, never.
bool AdressraumKnapp(std::size_t mehr);
// Every thread allocates from one heap. By default each thread that allocates gets an arena of
// 64 MB of address space, reserved whether it is used or not: under a limit, threads then took
// what a large tree needed, and whether a thread found its arena depended on when it ran. Called
// first thing in main.
void EinHeapFuerAlleFaeden();
