// SPDX-License-Identifier: MIT
// Starts the program in the page: the wasm fetched with its progress shown, the program's
// screen on the page's canvas, and the service worker that keeps the page for offline use.
"use strict";
(function () {
  // The size of kraska.wasm as built: a compressed response's length is not the wasm's.
  const wasmBytes = @KRASKA_WASM_BYTES@;
  const canvas = document.getElementById("screen");
  const loading = document.getElementById("loading");
  const progress = document.getElementById("progress");
  const status = document.getElementById("status");

  function showStatus(text) {
    status.textContent = text;
  }
  function fail(text) {
    progress.hidden = true;
    loading.setAttribute("role", "alert");
    showStatus(text);
  }

  // Where whole CSS pixels are not whole device pixels (the browser's zoom at 110 or 125 %), the
  // canvas goes to the next whole device pixel and takes whole device pixels of its size, so
  // that the browser shows the program's pixels as they are instead of resampling them. The
  // lengths are also ones the browser's layout keeps exactly: it counts in 1/64 CSS pixel.
  const windowBox = document.getElementById("window");
  let ratioQuery = null;
  function onDevicePixels(length, ratio, up) {
    let device = up ? Math.ceil(length * ratio - 1e-3) : Math.floor(length * ratio + 1e-3);
    for (let tries = 0; tries < 64; ++tries, device += up ? 1 : -1) {
      const units = (device / ratio) * 64;
      if (Math.abs(units - Math.round(units)) < 1e-2) return Math.round(units) / 64;
    }
    return length;
  }
  function keepOnDevicePixels() {
    const ratio = window.devicePixelRatio || 1;
    canvas.style.marginLeft = canvas.style.marginTop = "";
    canvas.style.width = canvas.style.height = "";
    if (Number.isInteger(ratio)) return;
    const box = windowBox.getBoundingClientRect();
    canvas.style.marginLeft = onDevicePixels(box.left, ratio, true) - box.left + "px";
    canvas.style.marginTop = onDevicePixels(box.top, ratio, true) - box.top + "px";
    canvas.style.width = onDevicePixels(box.width, ratio, false) + "px";
    canvas.style.height = onDevicePixels(box.height, ratio, false) + "px";
  }
  function watchRatio() {
    if (ratioQuery) ratioQuery.removeEventListener("change", onRatioChange);
    ratioQuery = window.matchMedia("(resolution: " + window.devicePixelRatio + "dppx)");
    ratioQuery.addEventListener("change", onRatioChange);
  }
  function onRatioChange() {
    keepOnDevicePixels();
    watchRatio();
  }
  keepOnDevicePixels();
  watchRatio();
  window.addEventListener("resize", keepOnDevicePixels);

  async function fetchWasm() {
    const response = await fetch("kraska.wasm");
    if (!response.ok) throw new Error(response.status + " " + response.statusText);
    if (!response.body) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const chunks = [];
    let received = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      chunks.push(value);
      received += value.length;
      const percent = Math.min(100, Math.floor((100 * received) / wasmBytes));
      progress.value = percent;
      showStatus("Загрузка программы: " + percent + " %");
    }
    const bytes = new Uint8Array(received);
    let at = 0;
    for (const chunk of chunks) {
      bytes.set(chunk, at);
      at += chunk.length;
    }
    return bytes;
  }

  async function start() {
    if (typeof WebAssembly !== "object") {
      fail("Этот браузер не умеет запускать WebAssembly.");
      return;
    }
    const compiled = fetchWasm().then((bytes) => {
      showStatus("Запуск программы…");
      return WebAssembly.compile(bytes);
    });
    const module = {
      qtContainerElements: [canvas],
      qtFontDpi: 96,
      instantiateWasm(imports, done) {
        compiled
          .then((wasm) => WebAssembly.instantiate(wasm, imports).then((i) => done(i, wasm)))
          .catch((error) => fail("Программа не запустилась: " + error));
        return {};
      },
      preRun: [
        (instance) => {
          instance.qtContainerElements = [canvas];
          instance.qtFontDpi = 96;
        },
      ],
      onRuntimeInitialized() {
        loading.hidden = true;
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (text) => fail("Программа остановилась с ошибкой: " + text),
    };
    try {
      window.kraska = await createQtAppInstance(module);
    } catch (error) {
      fail("Программа не запустилась: " + error);
    }
  }

  const script = document.createElement("script");
  script.src = "kraska.js";
  script.onload = start;
  script.onerror = () => fail("Не удалось загрузить программу.");
  document.body.appendChild(script);

  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    navigator.serviceWorker.register("service-worker.js").catch(() => {});
  }
})();
