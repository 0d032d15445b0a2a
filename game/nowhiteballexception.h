#pragma once

#include <exception>

// The setup file holds no white ball; caught inside the loader.
class noWhiteBallException : public std::exception {};
