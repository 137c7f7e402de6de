// Browser functions that SDL2's own audio code calls, which emscripten's SDL port would have
// linked in: WebMain calls guestlist_web_runtime once so that they are kept.
mergeInto(LibraryManager.library, {
  guestlist_web_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  guestlist_web_runtime: function () {},
  // A hidden page's sound is suspended, and resumed when it shows again if it ran before.
  guestlist_suspend_sound: function (suspend) {
    var context = Module.SDL2 && Module.SDL2.audioContext;
    if (!context) return;
    if (suspend) {
      Module.soundWasRunning = context.state === 'running';
      if (Module.soundWasRunning) context.suspend();
    } else if (Module.soundWasRunning) {
      context.resume();
    }
  },
  // The page shows how much of the night's data is still to come.
  guestlist_wait_for_rest: function () {
    if (Module.waitForRest) Module.waitForRest();
  },
  guestlist_rest_ready: function () {
    return Module.restLoaded ? 1 : 0;
  },
});
