// The lobby's side of the bridge: buttons navigate to command URLs, and the functions below are
// the ones the native side calls. Every call is kept in window.received (for tests) and listed
// on screen, with token-like values shortened so a screenshot shows no secret. The chips show
// only what these calls said: the bridge tells the page of a sign-in but never of a sign-out,
// and never of coins, so the page claims neither.
window.received = [];

function shorten(value) {
  var text = String(value);
  return text.length > 8 ? text.slice(0, 4) + '…' : text;
}

function record(name, args, shownArgs) {
  window.received.push({ name: name, args: Array.prototype.slice.call(args) });
  var item = document.createElement('li');
  var time = new Date().toTimeString().slice(0, 8);
  item.textContent = time + '  ' + name + '(' + shownArgs.map(function (arg) {
    return JSON.stringify(arg);
  }).join(', ') + ')';
  var list = document.getElementById('received');
  list.insertBefore(item, list.firstChild);
}

function setChip(id, text, on) {
  var chip = document.getElementById(id);
  chip.textContent = text;
  chip.className = on ? 'chip on' : 'chip';
}

function handleOpenURL(url) {
  record('handleOpenURL', arguments, [url]);
}

function firstLaunch(isFirst) {
  record('firstLaunch', arguments, [isFirst]);
  document.getElementById('welcome').textContent =
    isFirst === 1 ? '欢迎新学员！先来一场热身训练吧。' : '欢迎回来，继续你的训练吧！';
}

function setLanguage(language) {
  record('setLanguage', arguments, [language]);
}

function SetToken(token) {
  record('SetToken', arguments, [shorten(token)]);
}

function PrepareSuccess() {
  record('PrepareSuccess', arguments, []);
  setChip('chip-shop', '商城 就绪', true);
}

function newEnterGame(backSound, matchSound) {
  record('newEnterGame', arguments, [backSound, matchSound]);
  setChip('chip-music', backSound ? '音乐 开' : '音乐 关', backSound);
  setChip('chip-effects', matchSound ? '音效 开' : '音效 关', matchSound);
}

function zeLoginCall(guid, tokenKey, appKey, flag) {
  record('zeLoginCall', arguments, [guid, shorten(tokenKey), shorten(appKey), flag]);
  setChip('chip-login', '收到账号 ' + shorten(guid), true);
}

// A command URL: the button's base address, then each named field as one escaped component.
function commandUrl(button) {
  var url = button.getAttribute('data-url');
  var fields = button.getAttribute('data-args');
  if (fields) {
    fields.split(' ').forEach(function (id) {
      url += '/' + encodeURIComponent(document.getElementById(id).value);
    });
  }
  return url;
}

document.addEventListener('click', function (event) {
  var button = event.target.closest('button[data-url]');
  if (!button) return;
  window.location.href = commandUrl(button);
});
