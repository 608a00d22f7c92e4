// The screen's text on the page, for a screen reader: a mirror of the screen's rows beside the canvas,
// off screen but in the accessibility tree, and a polite live region that tells what changed. Part of
// the program's script, which every thread of the page loads; only the page's own thread shows it.
Module['screenText'] = {
  mirror: null,
  changes: null,

  // The rows and the changes, each a line, from Platform_ShowScreenText.
  show(rows, changes) {
    if (this.mirror === null) this.make();
    this.mirror.textContent = rows;
    if (changes !== '') this.changes.textContent = changes.trim().split('\n').join('. ');
  },

  make() {
    const offScreen = 'position:absolute; left:-10000px; top:0; width:1px; height:1px; overflow:hidden;';
    const section = document.createElement('section');
    section.setAttribute('aria-label', 'The board as text');
    section.style.cssText = offScreen;
    this.mirror = document.createElement('pre');
    this.mirror.id = 'screen-text';
    this.changes = document.createElement('div');
    this.changes.id = 'screen-changes';
    this.changes.setAttribute('aria-live', 'polite');
    section.append(this.mirror, this.changes);
    Module['canvas'].after(section);
  },
};
