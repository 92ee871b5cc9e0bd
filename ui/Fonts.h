#pragma once

// The windows are drawn with Verdana, Tahoma, Arial and Courier New; where those are
// missing, the closest installed families (DejaVu, Liberation) stand in for them.
void InstallFontSubstitutes();
