#pragma once

#include <string>

// The system's name of port `portNumber`, as messages show it beside "COM k"; empty
// for a number outside 1 to 31.
std::string PortNodePath(int portNumber);

// What a user does to gain access to a port the system refuses to open.
std::string PortAccessAdvice();
