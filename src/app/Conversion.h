#pragma once

struct PXCommandLineInfo;

/// Turns the document that the command line names into a PDF, with no window. The application must have started.
/// A failure throws, with a message that names the file, and leaves the destination as it was.
void ConvertToPDF(const PXCommandLineInfo& commandLine);
