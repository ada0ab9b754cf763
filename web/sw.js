// Keeps the game's files for play without a network: every file is fetched fresh when the network answers
// (so a new version arrives at once) and taken from the cache when it does not.
'use strict';
const CACHE = 'quorvex';
const FILES = ['./', 'index.html', 'quorvex.js', 'quorvex.wasm', 'quorvex.data', 'manifest.webmanifest', 'icon.svg',
  'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return response;
      })
      .catch(() => caches.match(request, {ignoreSearch: true}).then((hit) => hit || Response.error())));
});

// A tap on a reminder brings the game's page to the front, or opens it.
self.addEventListener('notificationclick', (event) => {
  event.notification.close();
  event.waitUntil(self.clients.matchAll({type: 'window'}).then((pages) =>
    pages.length > 0 ? pages[0].focus() : self.clients.openWindow('./')));
});
