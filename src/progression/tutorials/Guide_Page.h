#pragma once
// Guide_Page: the objects that make up one page of a guide; a plain record held by scene content.
#include <vector>

class Object;

struct Guide_Page {
  std::vector<Object*> _Pages;
};
