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
});
