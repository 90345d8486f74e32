// Sync with the shop's database: started from the stored settings, the pulled list taken in.
  // ---- Sync with the shop's database ------------------------------------------------------------
  // The settings block and the status line are the shared module's; after each round that reached
  // the server the list is taken in the way any outside change is, so the table shows it at once.
  window.TKEsitlemeArayuz.kur({ yenile: disaridanYenile });
