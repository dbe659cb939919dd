#pragma once

#include "views/commands/PXCommandMap.h"

class PXDocument;
class PXSPDocument;

// The commands that open the dialogs of a document's format and of its typing aids.

/// Page Layout, Mores and Continueds, and the pickers of colours and characters. Once, at start-up.
void InstallSettingsDialogs();

/// Header and Footer and Save As Template, which every document has.
void AddDocumentSettingsCommands(PXCommandMap& commands, PXDocument& document);
/// Element Settings, Typewise and Macros.
void AddScriptSettingsCommands(PXCommandMap& commands, PXSPDocument& script);
