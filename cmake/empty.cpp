// Keeps a library target valid while its floor has no sources yet.
