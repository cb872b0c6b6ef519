#pragma once
// What the page offers the game in a browser: the share sheet
// (navigator.share) where it has one, the clipboard, and addresses opened in
// a new tab that cannot reach back into the game's page.
namespace eng {

void InstallBrowserServices();

}  // namespace eng
