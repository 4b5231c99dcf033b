// Anchor of the shared test support library; fixtures add their sources beside it.
namespace stunt::test {
int SupportAnchor() {
  return 0;
}
}  // namespace stunt::test
