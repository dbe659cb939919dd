#pragma once

#include "text/undo/UndoKind.h"

#include <memory>

class PWScript;
class PWUndoObject;

/// The record for a step that is the script's own business; null for a kind that is its text's.
[[nodiscard]] std::unique_ptr<PWUndoObject> CreateScriptUndoObject(UndoKind kind, PWScript& script);
