// Browser functions that SDL2's own audio code calls, which emscripten's SDL port would have
// linked in: WebMain calls guestlist_web_runtime once so that they are kept.
mergeInto(LibraryManager.library, {
  guestlist_web_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  guestlist_web_runtime: function () {},
});
