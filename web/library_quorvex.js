// The browser side of the game's page, called from C++ (src/runtime/web_loop.cpp, src/platform/prefs_lock.cpp).
mergeInto(LibraryManager.library, {
  // The page's start (index.html) asks the browser's lock on the profile before the game starts; the node
  // build has no other copy to share with.
  qv_web_owns_profile: function() {
    return Module['qvProfileTaken'] ? 0 : 1;
  },

  // The player's folder back into IndexedDB. Writes that come while one is under way are taken by one more.
  qv_web_sync_profile: function() {
    if (typeof IDBFS === 'undefined' || !Module['qvProfileMounted']) return;
    if (Module['qvSyncing']) {
      Module['qvSyncAgain'] = true;
      return;
    }
    Module['qvSyncing'] = true;
    FS.syncfs(false, function(error) {
      Module['qvSyncing'] = false;
      if (error) console.warn('quorvex: the profile could not be written to the browser storage: ' + error);
      Module['qvSyncs'] = (Module['qvSyncs'] || 0) + 1;
      if (Module['qvSyncAgain']) {
        Module['qvSyncAgain'] = false;
        _qv_web_sync_profile();
      }
    });
  },
  qv_web_sync_profile__deps: ['$FS'],

  qv_web_offer_download: function(path, name) {
    if (typeof document === 'undefined') return;
    var bytes = FS.readFile(UTF8ToString(path));
    var url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    var link = document.createElement('a');
    link.href = url;
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
  },
  qv_web_offer_download__deps: ['$FS'],

  // Wakes the page when the next reminder is due (a negative wait: none is pending); index.html decides then
  // whether the browser may show it.
  qv_web_remind_in: function(milliseconds) {
    if (typeof window === 'undefined') return;
    clearTimeout(Module['qvReminderTimer']);
    Module['qvReminderDueAt'] = milliseconds < 0 ? Infinity : Date.now() + milliseconds;
    if (milliseconds < 0) return;
    Module['qvReminderTimer'] = setTimeout(function() {
      if (Module['qvRemindIfAllowed']) Module['qvRemindIfAllowed']();
    }, Math.min(milliseconds, 2147483647));  // the longest wait a timer takes (24.8 days); it wakes again then
  },

  // One reminder shown by the browser: through the service worker where there is one (phones' browsers show
  // notifications only that way), else from the page.
  qv_web_show_notification: function(title, message) {
    var text = UTF8ToString(title);
    var options = {body: UTF8ToString(message), icon: 'icon-192.png', tag: 'quorvex-reminder'};
    var fromPage = function() {
      try {
        new Notification(text, options);
      } catch (error) {
        console.warn('quorvex: the reminder could not be shown: ' + error);
      }
    };
    if (navigator.serviceWorker && navigator.serviceWorker.controller) {
      navigator.serviceWorker.ready.then(function(registration) {
        return registration.showNotification(text, options);
      }).catch(fromPage);
    } else {
      fromPage();
    }
  },
});
