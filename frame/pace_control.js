// The board's pace in the page: the address's "pace" parameter is the program's --pace, which start-up
// checks like any other value, and a small control under the board shows it and sets another through
// Pace_Set. Loaded after page.js and before the program, whose arguments it sets.
'use strict';
(() => {
  const addressPace = new URLSearchParams(location.search).get('pace');
  if (addressPace !== null) Module.arguments = ['--pace', addressPace];

  // Named pace, not speed: the board's SPEED is its own.
  const label = document.createElement('label');
  label.id = 'pace-control';
  label.style.cssText = 'display: block; margin-top: 8px; text-align: center;';
  const control = document.createElement('input');
  Object.assign(control, { id: 'pace', type: 'number', min: '1', max: '100000', step: '1', placeholder: 'unlimited' });
  control.style.width = '7em';
  if (addressPace !== null) control.value = addressPace;
  label.append('pace ', control, ' passes a second');
  document.getElementById('screen').after(label);

  // A pace the control's own limits accept applies from the board's next pass; empty is unlimited.
  // page.js marks the body with the exit code once the program has ended.
  control.addEventListener('change', () => {
    if (!Module.calledRun || document.body.dataset.exitCode !== undefined || !control.checkValidity()) return;
    Module.ccall('Pace_Set', 'number', ['number'], [control.value === '' ? 0 : Number(control.value)]);
  });
})();
