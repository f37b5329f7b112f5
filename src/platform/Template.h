#pragma once
// Templates build object trees; Instantiate runs one and then wakes the new tree, so every field
// the template sets is in place before the first Awake.
#include <functional>

class Object;

using Template = std::function<Object*(Object* parent)>;

Object* Instantiate(const Template& build, Object* parent = nullptr);
