#pragma once

#include <cstddef>

// Under a limit of the address space (ulimit -v), large work stops some way short of it: the
// windows run threads of their own, and one of them that met the limit first would end the
// program, where work that does not fit ends in a message.
//
// Whether so many bytes more would leave less than that room free. Without a limit, never.
// Asks for no memory: it may be short already.
bool AdressraumKnapp(std::size_t mehr);
