// Anchor of the game library: the game folders add their own sources beside it.
namespace stunt {
int GameLibraryAnchor() {
  return 0;
}
}  // namespace stunt
