#pragma once

class PWPrintSettings;
class PXForm;

/// Adds the choice of which colours to print, over settings that outlive the form.
/// "Keep colors" stands for "Text" and "Background" together.
void AddPrintColorControls(PXForm& form, PWPrintSettings& settings);
