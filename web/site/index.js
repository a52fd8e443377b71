// The index: a card for each scene, from scenes.json.
const list = document.getElementById('scenes');
fetch('scenes.json').then((r) => (r.ok ? r.json() : Promise.reject(new Error('HTTP ' + r.status)))).then((scenes) => {
  for (const s of scenes) {
    const item = document.createElement('li');
    const link = document.createElement('a');
    link.href = s.name + '/index.html';
    // A program that draws nothing shows what it printed; only a picture
    // that exists is asked for, so the page requests nothing missing.
    if (s.printed !== undefined) {
      const verdict = document.createElement('pre');
      verdict.className = 'verdict';
      verdict.textContent = s.printed;
      link.append(verdict);
    } else {
      const picture = document.createElement('img');
      picture.alt = '';
      picture.src = s.name + '.png';
      link.append(picture);
    }
    link.append(document.createElement('br'), s.title);
    const about = document.createElement('p');
    about.textContent = s.about;
    item.append(link, about);
    list.appendChild(item);
  }
}, (error) => {
  const problem = document.createElement('p');
  problem.className = 'problem';
  problem.setAttribute('role', 'alert');
  problem.textContent = `The list of scenes, scenes.json, could not be loaded (${error.message}).`;
  list.before(problem);
});
