// Keeps the front-end library non-empty while it has no sources besides main.
