// Dialogs: opening and closing them, with the keyboard kept inside the open one.
  // ---- Dialogs ---------------------------------------------------------------------------------
  const odaklar = new Map(); // open dialog id -> lets its keyboard trap go
  function dialogAc(id, ilk, yedek) {
    $(id).classList.add('acik');
    if (!odaklar.has(id)) odaklar.set(id, TK.odakTut($(id), ilk, yedek));
  }
  function dialogKapat(id) {
    const birak = odaklar.get(id);
    odaklar.delete(id);
    if (birak) birak();
    $(id).classList.remove('acik');
  }
  function hepsiniKapat() {
    for (const id of Array.from(odaklar.keys()).reverse()) dialogKapat(id);
    for (const d of document.querySelectorAll('.dlg-arka.acik')) d.classList.remove('acik');
  }

