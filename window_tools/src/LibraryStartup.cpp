// Ostrel's start-up and shut-down, run when the library is loaded and unloaded.
