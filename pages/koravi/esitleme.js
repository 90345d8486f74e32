// Sync with the shop's database: started from the stored settings, the pulled list shown at once.
// The settings block and the status line are the shared module's. The watch of the stored list
// (urunIzle) already shows any outside change within a second; after each round that reached the
// server it is asked at once, so a new price is on the screen as soon as it is stored.
window.TKEsitlemeArayuz.kur({ yenile: urunIzle });
