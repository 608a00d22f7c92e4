// The board's part of its page: a short help under the board with its keys and a full-screen button,
// and what the exit codes mean that end the board without a message. Part of the program's script,
// which every thread of the page loads; only the page's own thread has the page.
Module['exitReasons'] = {
  601: 'The input-method strip could not be made.',
  602: 'The input-method support could not start.',
  7000: 'The font library could not start.',
};

if (typeof document !== 'undefined' && document.getElementById('help') === null) {
  const help = document.createElement('section');
  help.id = 'help';
  help.setAttribute('aria-label', 'Help');
  help.innerHTML = `
<p>The dispatch board of the town's emergency units, worked with the keyboard alone. Click the board
to give it the keys; its frame shows when it has them.</p>
<dl>
  <dt>2 4 6 8</dt><dd>move the cursor down, left, right, up</dd>
  <dt>3 9</dt><dd>a smaller or a larger step</dd>
  <dt>A – J</dt><dd>park a unit at the cursor</dd>
  <dt>K</dt><dd>a new call: its slot, place, type and units</dd>
  <dt>L</dt><dd>erase a call</dd>
  <dt>Alt+Enter</dt><dd>full screen and back</dd>
  <dt>Pause</dt><dd>pause the board; the next key goes on</dd>
  <dt>Break (Ctrl+Pause)</dt><dd>end the board</dd>
</dl>
<button type="button" id="full-screen">Full screen</button>`;
  // Under the board and what other scripts of the program put under it (its pace control).
  document.getElementById('box').before(help);
  // The button does what Alt+Enter does: the board's own full-screen cycle takes the step.
  help.querySelector('#full-screen').addEventListener('click', () => {
    Module['page'].pressKeys([{ code: 'AltLeft', key: 'Alt' }, { code: 'Enter', key: 'Enter' }]);
  });
}
