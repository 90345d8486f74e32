// Notices: short messages stacked in #bildirim that fade out.
  // Short notices stacked in #bildirim; the page's style fades out those marked "git".
  function bildir(mesaj, tur) {
    const belge = kuresel.document;
    if (!belge) return;
    let kutu = belge.getElementById('bildirim');
    if (!kutu) {
      kutu = belge.createElement('div');
      kutu.id = 'bildirim';
      (belge.body || belge.documentElement).appendChild(kutu);
    }
    const d = belge.createElement('div');
    const t = metin(tur);
    d.className = t ? 'bld ' + t : 'bld';
    d.textContent = metin(mesaj);
    kutu.appendChild(d);
    setTimeout(() => {
      d.classList.add('git');
      setTimeout(() => d.remove(), 400);
    }, 3200);
  }

