#pragma once

/// Lets documents be opened and saved: installs the codec, the template format, and the Save and Save As commands.
void InstallXMLFormat();
