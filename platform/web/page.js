// The page around the game: the canvas at the largest whole scale that fits the window, the
// game's end, and the program's own output for a failure.
'use strict';
(function () {
  const canvas = document.getElementById('screen');
  const message = document.getElementById('message');
  const output = [];

  // Whole multiples of the screen in device pixels, so that every pixel stays square and sharp.
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const scale = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / canvas.width,
                                                   window.innerHeight * ratio / canvas.height)));
    canvas.style.width = (canvas.width * scale / ratio) + 'px';
    canvas.style.height = (canvas.height * scale / ratio) + 'px';
  }
  window.addEventListener('resize', fit);
  fit();

  // The right button is the game's.
  canvas.addEventListener('contextmenu', event => event.preventDefault());

  document.getElementById('again').addEventListener('click', () => window.location.reload());

  window.Module = {
    canvas: canvas,
    print: text => output.push(text),
    printErr: text => console.warn(text),
    onGameEnd: status => {
      document.getElementById('message-text').textContent = status === 0
        ? 'Hra je uložena. Příště bude pokračovat, kde skončila.'
        : 'Hru nelze spustit.';
      document.getElementById('message-output').textContent = output.join('\n');
      message.classList.add('shown');
      document.getElementById('again').focus();
      document.body.dataset.ended = String(status);
    },
  };
})();
