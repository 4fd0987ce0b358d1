<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CutPlanes</name>
    <message>
        <source>Cannot specify section cut more than six.</source>
        <translation>断面は6つまでしか指定できません。</translation>
    </message>
</context>
<context>
    <name>DivideSettingPanel</name>
    <message>
        <source>干渉位置のサイズ設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＣＧで表示される干渉位置のバルーンの大きさを設定します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・楕円の横半径</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・楕円の縦半径</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・引出し長さ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>干渉検査リストの出力位置の設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>干渉検査リストをＣＧムービーに出力する際の視点位置を設定します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・干渉位置からの視点角度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（0°～180°)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(0°で真上より見下げる視点になります。)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・干渉位置からの視点距離</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GradationPreviewButton</name>
    <message>
        <source>クリックで次の模様</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MarkerSettingPanel</name>
    <message>
        <source>ピンのサイズ設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ＣＧで表示されるピンの大きさを設定します。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・ピンの幅</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・ピンの高さ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>・文字サイズ</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MoveSettingPanel</name>
    <message>
        <source>コンソールの動作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1クリックで移動する距離</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1クリックで移動する高さ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1クリックで回転する方位角</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1クリックで回転する仰角</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1秒間に移動する距離</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1秒間に回転する方位角</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ムービーの動作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1秒間に回転する角度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スイープの動作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目標との距離</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>目標との角度(0ﾟ～90ﾟ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>マウスの動作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1ホイールで移動する距離</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1mmで回転する角度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>現在の座標をCG上に表示する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>描画モード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>クオリティモード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パフォーマンスモード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高速クオリティモード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>フレームレート</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>秒</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>※</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高速クオリティモードは、高速表示用のデータを作成し描画速度を向上します。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Stop</source>
        <translation>中止</translation>
    </message>
</context>
<context>
    <name>SettingWidgets</name>
    <message>
        <source>％</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShadingControllerDialog</name>
    <message>
        <source>ＣＧコンソール</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上を見る</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下を見る</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>水平に戻す</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上昇</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下降</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移動量</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高さ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高さを固定する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スイープ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>計測</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>キャプチャ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>印刷</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShadingIndicateSettings</name>
    <message>
        <source>標準</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>明るい</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>エッジなし</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShadingLightSettingDialog</name>
    <message>
        <source>ライトの設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>光源の位置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>相対</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>絶対</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>仰角</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>方位</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>距離</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>設備、汎用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建築</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>環境光</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拡散光</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鏡面光</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鏡面光の強度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>エッジの明るさ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>線の明るさ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>線光源</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点光源</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>半透明の設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>被覆</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保温</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>穴距離</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShadingPanel</name>
    <message>
        <source>Capture</source>
        <translation>キャプチャ</translation>
    </message>
    <message>
        <source>Failed in making of image.</source>
        <translation>画像の作成に失敗しました。</translation>
    </message>
    <message>
        <source>Cannot make image of %1 dpi with current window size. Lower to %2 dpi, and make.</source>
        <translation>現在のウィンドウサイズでは %1 dpi の画像を作成できません。%2 dpi に下げて作成します。</translation>
    </message>
    <message>
        <source>Failed in save of picture file.</source>
        <translation>画像ファイルの保存に失敗しました。</translation>
    </message>
    <message>
        <source>Capture of CG</source>
        <translation>CGのキャプチャ</translation>
    </message>
    <message>
        <source>Failed in sending of picture by mail.</source>
        <translation>画像のメール送信に失敗しました。</translation>
    </message>
</context>
<context>
    <name>ShadingPanelContextMenu</name>
    <message>
        <source>確定 (Enter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移動</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>プロパティ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>元に戻す</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>やり直す</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn round of object includes</source>
        <translation>対象を含めて回転</translation>
    </message>
    <message>
        <source>見上げ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>カット</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>図面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ハイパーリンク</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>移動ピッチ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>戻る (BackSpace)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>キャンセル (ESC)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>２点目で正確な距離を測定する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建築をカット</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>すべてカット</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>カットするレイヤーを指定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>すべて削除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（ 表示されているビューがありません ）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>レイヤーのＣＧ色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>要素のＣＧ色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>名前</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パス</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（ 設定されているハイパーリンクがありません ）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ハイパーリンクの設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Layer color</source>
        <translation>レイヤーの色</translation>
    </message>
    <message>
        <source>Layer CG color</source>
        <translation>レイヤーのＣＧ色</translation>
    </message>
</context>
<context>
    <name>ShadingSettingPanel</name>
    <message>
        <source>シェーディング対象データ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>基準縮尺</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>線、円、円弧、楕円、楕円弧、正多角形、ポリライン</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文字（通常）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文字（常に画面方向に向く）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>寸法線</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画像</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通り芯</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>インサート・アンカーボルト(円柱表現)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>スリーブの貫通表現</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>曲面部分の分割精度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粗い</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>やや粗い</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>普通</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>やや綺麗</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>綺麗</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(小)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(中)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(大)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>直径</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高さ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>バージョン</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>言語</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System</source>
        <translation>システム</translation>
    </message>
    <message>
        <source>次回の起動から有効になります。</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tarnic::Drawing::LayerDialog</name>
    <message>
        <source>断面のレイヤー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>レイヤー設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切断</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>レイヤー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不透明度</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::DivideSettingPanel</name>
    <message>
        <source>Position of interference</source>
        <translation>干渉位置</translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::MarkerSettingPanel</name>
    <message>
        <source>Drawing marker</source>
        <translation>描画マーカー</translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::MoveSettingPanel</name>
    <message>
        <source>Movement</source>
        <translation>移動</translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::ShadingForm</name>
    <message>
        <source>ドック</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パネルのドッキング</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>部材</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>部材一覧</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>シーン</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>オプション</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>レイヤー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>レイヤー設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ムービー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>透過モード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ピン留め</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前の視点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>次の視点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>フィット</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>印刷</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>計測</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>速度を戻す</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>キャプチャ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高さを固定する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高さ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>パッド</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>コントローラを開く</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>非表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>透過</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不透過</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>キャプチャ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
    <message>
        <source>Cannot close while drawing. Please click the button again after drawing end.</source>
        <translation>描画中は閉じられません。描画の終了後にもう一度ボタンをクリックしてください。</translation>
    </message>
    <message>
        <source>Cannot capture while drawing. Please click the button again after drawing end.</source>
        <translation>描画中はキャプチャできません。描画の終了後にもう一度ボタンをクリックしてください。</translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::ShadingPropertyForm</name>
    <message>
        <source>プロパティ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>項目</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>値</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::ShadingSettingPanel</name>
    <message>
        <source>Others</source>
        <translation>その他</translation>
    </message>
</context>
<context>
    <name>Tarnic::Shading::ViewSettingPanel</name>
    <message>
        <source>Shading</source>
        <translation>シェーディング</translation>
    </message>
</context>
<context>
    <name>Tarnic::Viewer::OptionsDialog</name>
    <message>
        <source>オプション</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The settings could not be saved: %1</source>
        <translation>設定を保存できませんでした: %1</translation>
    </message>
</context>
<context>
    <name>Tarnic::Viewer::Viewer</name>
    <message>
        <source>ハイパーリンクの設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name&lt;Tab&gt;address, one a line</source>
        <translation>1行に1つ: 名前&lt;Tab&gt;アドレス</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>開く</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>The drawing has unsaved changes. Save them?</source>
        <translation>図面に保存されていない変更があります。保存しますか?</translation>
    </message>
    <message>
        <source>Tarnic Shading Viewer</source>
        <translation>Tarnic Shading Viewer</translation>
    </message>
    <message>
        <source>Save drawing</source>
        <translation>図面を保存</translation>
    </message>
    <message>
        <source>ファイル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open model...</source>
        <translation>モデルを開く...</translation>
    </message>
    <message>
        <source>Open model</source>
        <translation>モデルを開く</translation>
    </message>
    <message>
        <source>Open sample</source>
        <translation>サンプルを開く</translation>
    </message>
    <message>
        <source>Open drawing...</source>
        <translation>図面を開く...</translation>
    </message>
    <message>
        <source>Open drawing</source>
        <translation>図面を開く</translation>
    </message>
    <message>
        <source>Save drawing as...</source>
        <translation>名前を付けて図面を保存...</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>終了</translation>
    </message>
    <message>
        <source>sample</source>
        <translation>サンプル</translation>
    </message>
    <message>
        <source>Help topic: </source>
        <translation>ヘルプの項目: </translation>
    </message>
    <message>
        <source>Help</source>
        <translation>ヘルプ</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>クリップボード</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>メール</translation>
    </message>
    <message>
        <source>Capture</source>
        <translation>キャプチャ</translation>
    </message>
    <message>
        <source>Capture to</source>
        <translation>キャプチャ先</translation>
    </message>
    <message>
        <source>Size ratio</source>
        <translation>倍率</translation>
    </message>
    <message>
        <source>Layer</source>
        <translation>レイヤー</translation>
    </message>
</context>
<context>
    <name>ViewSettingBackgroundGradationPanel</name>
    <message>
        <source>色合い</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建築</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>濃淡</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewSettingBackgroundImagePanel</name>
    <message>
        <source>選択</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select image file</source>
        <translation>画像ファイルの選択</translation>
    </message>
    <message>
        <source>Image file (%1)</source>
        <translation>画像ファイル (%1)</translation>
    </message>
</context>
<context>
    <name>ViewSettingBackgroundSkyPanel</name>
    <message>
        <source>空（真上）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>地面（真下）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewSettingIndicationEditDialog</name>
    <message>
        <source>編集</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>追加</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>削除</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>線光源</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点光源</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>光の設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>環境光</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>拡散光</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鏡面光</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鏡面光の強度</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>エッジの明るさ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>模様線の明るさ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>エッジ線の表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>エッジ線を黒で表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>閉じる</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>It can not save with the same setting contents.</source>
        <translation>同じ設定内容では保存できません。</translation>
    </message>
    <message>
        <source>Delete &quot;%1&quot; setting. Are you sure?</source>
        <translation>設定「%1」を削除します。よろしいですか?</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
    <message>
        <source>名前</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewSettingPanel</name>
    <message>
        <source>表示設定</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>設備・汎用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建築</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>編集</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>アンチエイリアス</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>背景</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>グラデーション</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>空と地面の色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画像ファイル</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>透過モード</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通常</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>被覆</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保温</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>カバー</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>半透明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>非表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通常表示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>外部参照データを元の色で表示する</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>透過率</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>鏡面光を使用する</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
